#!/usr/bin/env bash
# Plays a new player's first minutes on a brand-new machine: a minimal Debian 12
# root (debootstrap --variant=minbase, with only git and ca-certificates added)
# gets a clone of the committed tree, and the two commands of the README's
# quick start run there as root, with a clean environment and no standard
# input. A command that fails stops the check with the command, its exit
# status and the last lines it printed. The test command then runs a second
# time, to show that later runs skip the set-up.
#
# The base root is made once and cached outside the work tree
# (TRIVIA_FRESH_CACHE, default /var/cache/trivia-fresh-machine); every check
# unpacks a fresh copy of it and removes that copy at the end.
#
# With --as-user the commands run as an ordinary user "player" who has sudo
# (sudo is then the one package added to the root beforehand).
#
# Needs root (debootstrap, chroot, mounts).
# Usage: scripts/check-fresh-machine.sh [--as-user]
set -euo pipefail

AS_USER=0
case "${1:-}" in
  "") ;;
  --as-user) AS_USER=1 ;;
  *) echo "usage: $0 [--as-user]" >&2; exit 2 ;;
esac

REPO=$(cd "$(dirname "$0")/.." && pwd)
CACHE=${TRIVIA_FRESH_CACHE:-/var/cache/trivia-fresh-machine}
SUITE=bookworm
BASE_TAR="$CACHE/$SUITE-minbase-git.tar"
TAIL_LINES=${TRIVIA_FRESH_TAIL:-40}

say() { echo "fresh-machine: $*"; }
die() { echo "fresh-machine: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || die "needs root (debootstrap, chroot and mounts); run it with sudo"

# --- the machine's own Debian mirror -----------------------------------------
# The first "deb" source of the main archive, in either of apt's two formats.
debian_mirror() {
  local f uri
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    uri=$(awk '/^URIs:/ {for (i = 2; i <= NF; i++) print $i}' "$f" | grep -v -- '-security' | head -n1 || true)
    [ -n "$uri" ] && { echo "$uri"; return; }
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    uri=$(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; break } }' "$f" |
      grep -v -- '-security' | head -n1 || true)
    [ -n "$uri" ] && { echo "$uri"; return; }
  done
}

# --- the two quick-start commands, read from the README -----------------------
# The first fenced block after "## Quick start"; a "# comment" after a command
# is dropped.
quick_start_commands() {
  awk '
    /^## Quick start/ { section = 1; next }
    section && /^## / { exit }
    section && /^```/ { if (inblock) exit; inblock = 1; next }
    section && inblock && NF { sub(/[ \t]+#.*$/, ""); print }
  ' "$REPO/README.md"
}

mapfile -t COMMANDS < <(quick_start_commands)
[ ${#COMMANDS[@]} -eq 2 ] ||
  die "the README's quick start should hold exactly two commands; found ${#COMMANDS[@]}: ${COMMANDS[*]:-none}"

# --- the cached base root -------------------------------------------------------
ensure_tools() {
  local need=()
  command -v debootstrap >/dev/null || need+=(debootstrap)
  [ -e /usr/share/keyrings/debian-archive-keyring.gpg ] || need+=(debian-archive-keyring)
  if [ ${#need[@]} -gt 0 ]; then
    say "installing ${need[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends \
      "${need[@]}" >/dev/null </dev/null || die "could not install ${need[*]}"
  fi
}

make_base() {
  local mirror tmp started
  mirror=$(debian_mirror)
  [ -n "$mirror" ] || die "no Debian mirror found in /etc/apt/sources.list{,.d}"
  ensure_tools
  mkdir -p "$CACHE"
  tmp=$(mktemp -d "$CACHE/base.XXXXXX")
  started=$SECONDS
  say "making a minimal $SUITE root from $mirror (once; cached in $BASE_TAR)"
  if ! debootstrap --variant=minbase --include=git,ca-certificates "$SUITE" "$tmp" "$mirror" \
    >"$CACHE/debootstrap.log" 2>&1 </dev/null; then
    tail -n "$TAIL_LINES" "$CACHE/debootstrap.log" >&2
    rm -rf --one-file-system "$tmp"
    die "debootstrap failed (log: $CACHE/debootstrap.log)"
  fi
  tar -C "$tmp" -cf "$BASE_TAR.part" . && mv "$BASE_TAR.part" "$BASE_TAR"
  rm -rf --one-file-system "$tmp"
  say "base root made in $((SECONDS - started)) s"
}

[ -s "$BASE_TAR" ] || make_base

# --- a fresh root for this check, mounted and cleaned up whatever happens ------
ROOT=$(mktemp -d "$CACHE/run.XXXXXX")
MOUNTS=()

cleanup() {
  local i
  for ((i = ${#MOUNTS[@]} - 1; i >= 0; i--)); do
    umount -l "${MOUNTS[$i]}" 2>/dev/null || true
  done
  # Only once nothing is mounted below it may the copy go.
  if ! findmnt -rn -o TARGET | grep -q "^$ROOT/"; then
    rm -rf --one-file-system "$ROOT"
  else
    echo "fresh-machine: $ROOT still has mounts; left in place" >&2
  fi
}
trap cleanup EXIT INT TERM

mount_into() {  # mount_into TARGET mount-arguments...
  local target="$ROOT$1"
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  MOUNTS+=("$target")
}

tar -C "$ROOT" -xf "$BASE_TAR"
chmod 755 "$ROOT"  # it becomes "/", which every user must be able to enter
cp /etc/resolv.conf "$ROOT/etc/resolv.conf" 2>/dev/null || true
mount_into /proc -t proc proc
mount_into /sys -t sysfs sysfs
mount_into /dev --bind /dev
mount_into /dev/pts --bind /dev/pts
mount_into /tmp -t tmpfs tmpfs

HOME_IN_ROOT=/root
USERSPEC=()
if [ $AS_USER -eq 1 ]; then
  say "adding sudo and the user player"
  chroot "$ROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
    /bin/bash -c 'apt-get update -qq && apt-get install -y -qq --no-install-recommends sudo' \
    >/dev/null 2>&1 </dev/null || die "could not install sudo in the root"
  chroot "$ROOT" useradd -m -s /bin/bash player
  echo 'player ALL=(ALL) NOPASSWD:ALL' >"$ROOT/etc/sudoers.d/player"
  chmod 440 "$ROOT/etc/sudoers.d/player"
  HOME_IN_ROOT=/home/player
  USERSPEC=(--userspec=player:player)
fi

# The committed tree, as a new player would clone it.
git clone --quiet "$REPO" "$ROOT$HOME_IN_ROOT/trivia"
say "cloned $(git -C "$ROOT$HOME_IN_ROOT/trivia" log -1 --format='%h %s' | cut -c1-72)"
[ $AS_USER -eq 0 ] || chroot "$ROOT" chown -R player:player "$HOME_IN_ROOT/trivia"

# Runs one command in the root, as a new player at a fresh terminal would,
# minus the terminal: a clean environment and no standard input.
run_in_root() {  # run_in_root LOGNAME COMMAND
  local log="$CACHE/$(basename "$ROOT").$1.log" started rc
  started=$SECONDS
  set +e
  chroot "${USERSPEC[@]}" "$ROOT" /usr/bin/env -i HOME="$HOME_IN_ROOT" LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/local/games:/usr/games \
    /bin/bash -c "cd $HOME_IN_ROOT/trivia && $2" </dev/null >"$log" 2>&1
  rc=$?
  set -e
  if [ $rc -ne 0 ]; then
    echo "fresh-machine: FAILED: '$2' exited with status $rc after $((SECONDS - started)) s; its last lines:" >&2
    tail -n "$TAIL_LINES" "$log" >&2
    rm -f "$log"
    exit 1
  fi
  say "ok: '$2' in $((SECONDS - started)) s; it said:"
  grep -E '^(install-deps|trivia: |Trivia [0-9]|[0-9]+% tests passed|[0-9]+$)' "$log" | sed 's/^/    /' || true
  rm -f "$log"
}

TOTAL=$SECONDS
run_in_root first "${COMMANDS[0]}"
run_in_root second "${COMMANDS[1]}"
run_in_root again "${COMMANDS[1]}"

# --- the Debian package, installed on another brand-new root -------------------
# Built by the project's own target in the first root, installed with apt in a
# second one, played from a folder of no importance, then purged: nothing of
# it may stay behind but the player's own data folder.
run_in_root package "./dev package"
DEB=$(ls "$ROOT$HOME_IN_ROOT"/trivia/build/trivia_*.deb 2>/dev/null | head -n1)
[ -n "$DEB" ] || die "./dev package made no build/trivia_*.deb"
cp "$DEB" "$CACHE/" && DEB="$CACHE/$(basename "$DEB")"
cleanup
MOUNTS=()
ROOT=$(mktemp -d "$CACHE/run.XXXXXX")
tar -C "$ROOT" -xf "$BASE_TAR"
chmod 755 "$ROOT"
cp /etc/resolv.conf "$ROOT/etc/resolv.conf" 2>/dev/null || true
mount_into /proc -t proc proc
mount_into /sys -t sysfs sysfs
mount_into /dev --bind /dev
mount_into /dev/pts --bind /dev/pts
mount_into /tmp -t tmpfs tmpfs
mv "$DEB" "$ROOT/tmp/"
HOME_IN_ROOT=/root
USERSPEC=()
mkdir -p "$ROOT/root/trivia"  # run_in_root starts in this folder; it stays empty

GAME='printf "wait 2\nclick ButtonGame1\nwait 1\nexpect-scene GameSceneGame\nclick ButtonAnswer1\nwait 6\nquit\n"'
run_in_root install "cd /tmp && apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./trivia_*.deb"
run_in_root version "trivia --version"
run_in_root play "cd /tmp && $GAME | trivia --headless --script - >answers && ! grep '^error' answers && grep -c '^ok' answers"
chroot "$ROOT" dpkg -L trivia >"$CACHE/$(basename "$ROOT").files"
run_in_root purge "DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq trivia"
left=()
while IFS= read -r path; do
  # Folders such as /usr/share/icons belong to others as well.
  if [ -e "$ROOT$path" ] && ! [ -d "$ROOT$path" ]; then left+=("$path"); fi
done <"$CACHE/$(basename "$ROOT").files"
rm -f "$CACHE/$(basename "$ROOT").files"
for dir in /usr/share/trivia /usr/share/doc/trivia; do
  [ ! -e "$ROOT$dir" ] || left+=("$dir")
done
[ ${#left[@]} -eq 0 ] || die "the purged package left behind: ${left[*]}"
[ -d "$ROOT/root/.local/share/Trivia Studio/Trivia" ] ||
  die "the installed game kept no saved game in ~/.local/share/Trivia Studio/Trivia"
say "ok: the package installs, plays from any folder, and purges cleanly (the player's data folder stays)"
say "passed in $((SECONDS - TOTAL)) s"
