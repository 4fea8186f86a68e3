# A copy of the tree for the tests of ./play, sourced by tests/e2e/play_*.sh:
# $tree/play is the real script; its scripts/install-deps and scripts/build
# only write what they were asked into $work/asked, and its build/ links to
# the real build's programs, with a copy of the game's files. A node on
# $work/bin says what it would serve.
#
# The environment names the build: GAME, BUILD_DIR, GAME_DIR, SOURCE_DIR.
work=$(mktemp -d "${TMPDIR:-/tmp}/scrollfire-play.XXXXXX")
tree="$work/tree"
mkdir -p "$tree/scripts" "$tree/build" "$work/bin"
cp "$SOURCE_DIR/play" "$tree/play"
for script in install-deps build; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/asked"\n' "$script" "$work" >"$tree/scripts/$script"
    chmod +x "$tree/scripts/$script"
done
printf '#!/bin/sh\necho "node $*" >>"%s/asked"\n' "$work" >"$work/bin/node"
chmod +x "$work/bin/node"
ln -s "$GAME" "$tree/build/scrollfire"
ln -s "$BUILD_DIR/scrollfire-replay" "$tree/build/scrollfire-replay"
cp -r "$GAME_DIR" "$tree/build/game"
rm -f "$tree/build/game/stamp"
# The player's home, without settings files.
home="$work/home"
mkdir -p "$home"
