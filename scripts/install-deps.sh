#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing Trivia need.
# It asks apt only for what is missing, so a second run is quick and silent.
# apt's own output goes to build/install-deps.log; it is printed in full only
# when the install fails, together with the packages that could not be had.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential make cmake ninja-build pkg-config git ca-certificates
  libsqlite3-dev nettle-dev libzip-dev libcurl4-openssl-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libespeak-ng-dev espeak-ng-data libtomlplusplus-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  fonts-dejavu-core
  dpkg-dev file desktop-file-utils appstream lintian
)

LOG=build/install-deps.log

say() { echo "install-deps: $*"; }

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
  else
    say "these packages are missing and you are not root (no sudo either): ${missing[*]}" >&2
    exit 1
  fi
fi

# The packages apt has no candidate for, once its lists are fresh.
unavailable() {
  local p
  for p in "${missing[@]}"; do
    if ! apt-cache policy "$p" 2>/dev/null | grep -q 'Candidate: [^(]'; then
      echo "$p"
    fi
  done
}

fail() {
  echo "install-deps: $1 failed; apt's output follows (also in $LOG):" >&2
  cat "$LOG" >&2
  local bad
  bad=$(unavailable | tr '\n' ' ')
  if [ -n "$bad" ]; then
    echo "install-deps: no installable candidate for: $bad" >&2
  else
    echo "install-deps: the packages asked for were: ${missing[*]}" >&2
  fi
  exit 1
}

mkdir -p build
: >"$LOG"
say "missing: ${missing[*]}"
say "installing them with apt-get (its output: $LOG)"
APT=("${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
"${APT[@]}" update >>"$LOG" 2>&1 </dev/null || fail "apt-get update"
"${APT[@]}" install -y --no-install-recommends "${missing[@]}" >>"$LOG" 2>&1 </dev/null ||
  fail "apt-get install"
say "done"
