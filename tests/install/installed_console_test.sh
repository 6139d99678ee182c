#!/bin/sh
# Installs the build into a scratch prefix and starts the installed zuno-console from another
# directory: the launcher must run the game in the player's directory under XDG_DATA_HOME
# (falling back to ~/.local/share), with "data" reachable there and nothing written elsewhere.
# Usage: installed_console_test.sh <build-dir>
set -u
build=$1
scratch=$(mktemp -d /tmp/zuno-install-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
failures=0
passes=0

check() {
	if eval "$2"; then
		passes=$((passes + 1))
	else
		echo "FAILED: $1" >&2
		failures=$((failures + 1))
	fi
}

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || {
	cat "$scratch/install.log" >&2
	exit 1
}

check "console launcher installed" '[ -x "$prefix/games/zuno-console" ]'
check "console program installed" '[ -x "$prefix/lib/games/zuno/zuno-console" ]'
check "data installed" '[ -f "$prefix/share/games/zuno/data/FreeSans.ttf" ]'
check "icon installed" '[ -f "$prefix/share/icons/hicolor/128x128/apps/zuno.png" ]'
desktop=$prefix/share/applications/zuno.desktop
check "desktop entry installed" '[ -f "$desktop" ]'
check "desktop entry starts the installed launcher" 'grep -qx "Exec=$prefix/games/zuno" "$desktop"'
check "desktop entry names its icon" 'grep -qx "Icon=zuno" "$desktop"'
if [ -f "$build/zuno" ]; then
	check "graphical launcher installed" '[ -x "$prefix/games/zuno" ]'
	check "graphical program installed" '[ -x "$prefix/lib/games/zuno/zuno" ]'
fi

# First start: the player's directory does not exist yet.
mkdir "$scratch/elsewhere" "$scratch/home"
cd "$scratch/elsewhere" || exit 1
printf 'pause\nsave\nquit\n' | XDG_DATA_HOME=$scratch/xdg HOME=$scratch/home "$prefix/games/zuno-console" \
	>"$scratch/out1.txt" 2>&1
status=$?
check "first start ends normally" '[ $status -eq 0 ]'
check "first start shows the game" 'grep -q "Z.U.N.O. version" "$scratch/out1.txt"'
check "player directory created" '[ -d "$scratch/xdg/zuno" ]'
check "data reachable in the player directory" '[ -f "$scratch/xdg/zuno/data/FreeSans.ttf" ]'

# Second start, with XDG_DATA_HOME unset: the default place under HOME.
printf 'quit\n' | env -u XDG_DATA_HOME HOME="$scratch/home" "$prefix/games/zuno-console" >"$scratch/out2.txt" 2>&1
status=$?
check "start without XDG_DATA_HOME ends normally" '[ $status -eq 0 ]'
check "default player directory under HOME" '[ -f "$scratch/home/.local/share/zuno/data/FreeSans.ttf" ]'

# A save, once the game can write one, lands only in the player's directory: nothing is
# written beside the caller or into the installed tree.
check "nothing written where it was started" '[ -z "$(ls -A "$scratch/elsewhere")" ]'
check "no save in the installed tree" '[ -z "$(find "$prefix" -name savegame.dat)" ]'
check "saves only in the player directories" \
	'[ -z "$(find "$scratch" -name savegame.dat ! -path "$scratch/xdg/zuno/*" ! -path "$scratch/home/.local/share/zuno/*")" ]'

# The launcher on its own, moved to another prefix with a stand-in program that reports where
# it runs: the working directory is the player's, and the player's own "data" is kept.
fake=$scratch/moved
mkdir -p "$fake/games" "$fake/lib/games/zuno" "$fake/share/games/zuno/data"
cp "$prefix/games/zuno-console" "$fake/games/"
printf '#!/bin/sh\npwd -P\necho "args: $*"\n' >"$fake/lib/games/zuno/zuno-console"
chmod +x "$fake/lib/games/zuno/zuno-console"
XDG_DATA_HOME=$scratch/moved-xdg "$fake/games/zuno-console" one two >"$scratch/out3.txt" 2>&1
check "runs in the player directory" '[ "$(head -n 1 "$scratch/out3.txt")" = "$scratch/moved-xdg/zuno" ]'
check "passes its arguments on" 'grep -qx "args: one two" "$scratch/out3.txt"'
check "data link follows the moved tree" '[ "$(readlink "$scratch/moved-xdg/zuno/data")" = "$fake/share/games/zuno/data" ]'
rm "$scratch/moved-xdg/zuno/data"
mkdir "$scratch/moved-xdg/zuno/data"
XDG_DATA_HOME=$scratch/moved-xdg "$fake/games/zuno-console" >/dev/null 2>&1
check "player's own data directory left alone" '[ -d "$scratch/moved-xdg/zuno/data" ] && [ ! -L "$scratch/moved-xdg/zuno/data" ]'
XDG_DATA_HOME=relative/path HOME=$scratch/home "$fake/games/zuno-console" >"$scratch/out4.txt" 2>&1
check "relative XDG_DATA_HOME ignored" '[ "$(head -n 1 "$scratch/out4.txt")" = "$scratch/home/.local/share/zuno" ]'

if [ "$failures" -ne 0 ]; then
	echo "--- first start:" >&2
	cat "$scratch/out1.txt" >&2
fi
echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
