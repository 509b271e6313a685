#!/usr/bin/env bash
# The window's two figures, read from /proc while the game plays in a window
# on a private X server (Xvfb):
#   1. the CPU share of the main menu while nothing moves, over 10 s;
#   2. the resident memory after a minute of play (continuous games answered
#      at random, back to the menu after each).
#
#   bench/window-figures.sh [PROGRAM] [DISPLAY_NUMBER]
#
# PROGRAM defaults to build-release/trivia (make bench), DISPLAY_NUMBER to 99.
# SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION pass through, so other
# ways of showing the window can be measured the same way.
set -euo pipefail

program=${1:-build-release/trivia}
display=:${2:-99}
work=$(mktemp -d)
game=""
xvfb=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 800x1400x24 -nolisten tcp 2>"$work/xvfb.log" &
xvfb=$!
sleep 1

mkfifo "$work/commands"
DISPLAY=$display "$program" --data-dir "$work/data" --script - <"$work/commands" >"$work/answers" 2>"$work/log" &
game=$!
exec 3>"$work/commands"
send() { echo "$1" >&3; }

# Sends a command and prints its answer once the game has given it (the
# answer to an impossible expect-scene marks the end).
ask() {
    local from mark
    from=$(wc -l <"$work/answers")
    mark="mark-$from-$RANDOM"
    send "$1"
    send "expect-scene $mark"
    until grep -q "$mark" "$work/answers" 2>/dev/null; do
        if ! kill -0 "$game" 2>/dev/null; then
            echo "the game ended early; its last answers and log:" >&2
            tail -n 5 "$work/answers" "$work/log" >&2
            exit 1
        fi
        sleep 0.1
    done
    tail -n +"$((from + 1))" "$work/answers" | grep -v "$mark" || true
}

cpuTicks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
kb() { awk -v key="$1:" '$1 == key {print $2}' "/proc/$game/status"; }

# The first run asks to sign in and hands out the daily gift: answer, let the coins land.
ask "wait 1" >/dev/null
ask "click ButtonSignInCancel" >/dev/null
ask "wait 5" >/dev/null
sleep 2  # the loop is on its own now: nothing moves on the menu
before=$(cpuTicks)
sleep 10
after=$(cpuTicks)
hz=$(getconf CLK_TCK)
echo "idle menu: $(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN {printf "%.2f", 100 * t / hz / 10}')% of a core over 10 s"
echo "resident memory on the idle menu: $(kb VmRSS) kB"

# A minute of play, as a player would: start a continuous game, answer at
# random, back to the menu from the end screen; skip whatever advert shows.
start=$SECONDS
while ((SECONDS - start < 60)); do
    case "$(ask scene | head -n 1)" in
        MainScene) answer=$(ask "click ButtonGame1") ;;
        GameSceneGame) answer=$(ask "click ButtonAnswer$((RANDOM % 4 + 1))") ;;
        *) answer=$(ask "back") ;;
    esac
    case "$answer" in
        *VideoOverlay*) ask "click ButtonVideoSkip" >/dev/null ;;
        *AdvertOverlay*) ask "click ButtonAdClose" >/dev/null ;;
    esac
    ask "wait 1" >/dev/null
done
echo "resident memory after a minute of play: $(kb VmRSS) kB (peak $(kb VmHWM) kB), $(kb Threads) thread(s)"
send "quit"
wait "$game" || true
game=""
