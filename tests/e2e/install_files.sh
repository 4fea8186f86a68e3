#!/usr/bin/env bash
# An install with DESTDIR lands below it, with the same files as under a
# plain prefix; the menu entry passes desktop-file-validate and the AppStream
# description appstreamcli, the manual pages format without a warning and
# tell what each program does, its files, keys and exit status, and the icons
# (PNGs and SVG) are the ship at each size.
source "$(dirname "$0")/lib/install.bash"

root="$install_tmp/root"
install_build /usr "$root"
[ -d "$root/usr" ] || fail "DESTDIR was not honoured"
expect_files "$root/usr"
share="$root/usr/share"

desktop="$share/applications/scrollfire.desktop"
output=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $output"
[ -z "$output" ] || fail "desktop-file-validate warns: $output"
# The launcher by its full path, as /usr/games is not on every PATH.
grep -qx 'Exec=/usr/games/scrollfire' "$desktop" || fail "the menu entry does not start the launcher: $(grep Exec "$desktop")"
[ -x "$root/usr/games/scrollfire" ] || fail "the menu entry's launcher is not installed"
grep -qx 'Icon=scrollfire' "$desktop" || fail "the menu entry does not name the icon"

# Each page, with the sections it must have and words it must say.
pages=("scrollfire|arrow keys|space bar|Escape|/usr/share/games/scrollfire/|default.cfg|status 1")
have_tool replay && pages+=("scrollfire-replay|--dir|--input|--autopilot|--trace|/usr/share/games/scrollfire/|LEFT, RIGHT, UP, DOWN, SPACE and ESC")
have_tool level && pages+=("scrollfire-level|build|dump|check|data.dat|back_set.dat|back.dat")
for entry in "${pages[@]}"; do
    IFS='|' read -r -a words <<<"$entry"
    page="$share/man/man6/${words[0]}.6.gz"
    warnings=$(zcat "$page" | groff -man -ww -z 2>&1) || fail "${words[0]}.6: groff failed: $warnings"
    [ -z "$warnings" ] || fail "${words[0]}.6: groff warns: $warnings"
    text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$page" 2>&1) || fail "man -l ${words[0]}.6 failed: $text"
    # The text as one line, for words that the formatter wraps.
    flat=$(tr -s ' \n' '  ' <<<"$text")
    for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS" COPYRIGHT "SEE ALSO"; do
        grep -qx "$section" <<<"$text" || fail "${words[0]}.6 has no $section section"
    done
    grep -qF " ${words[0]} - " <<<" $flat" || fail "${words[0]}.6: the NAME line does not name the program"
    for word in "${words[@]:1}"; do
        grep -qF -- "$word" <<<"$flat" || fail "${words[0]}.6 does not say '$word'"
    done
    echo "${words[0]}.6: formats cleanly and has every section"
done

# The AppStream description is valid (its addresses are not fetched).
metainfo="$share/metainfo/scrollfire.metainfo.xml"
output=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $output"
grep -q '<launchable type="desktop-id">scrollfire.desktop</launchable>' "$metainfo" ||
    fail "the AppStream description does not launch scrollfire.desktop"

# The icons: the sprite with sharp pixels, colour 0 transparent; enlarged by
# a whole factor (48 px: the sprite itself with a margin of 8), or at 16 px
# each pixel the mean of a block of four. The SVG, drawn at 32 and 256 px,
# is exactly those icons.
sprite="$GAME_DIR/ship_2.bmp"
info_size=$(od -An -tu4 -j14 -N4 "$sprite" | tr -d ' ')
read -r blue green red <<<"$(od -An -tu1 -j$((14 + info_size)) -N3 "$sprite")"
colour0=$(printf '#%02x%02x%02x' "$red" "$green" "$blue")
width=$(identify -format '%w' "$sprite")
convert "$sprite" "$install_tmp/sprite.ppm"
icons="$share/icons/hicolor"
for size in $icon_sizes; do
    icon="$icons/${size}x$size/apps/scrollfire.png"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] ||
        fail "the $size icon is $(identify -format '%wx%h' "$icon")"
    opaque=$(identify -format "%[opaque]" "$icon")
    [ "${opaque,,}" = false ] || fail "the $size icon has no transparent pixel"
    case $size in
        16) continue ;;
        48) crop=(-crop "${width}x$width+8+8" +repage) ;;
        *) crop=(-filter point -resize "$width") ;;
    esac
    # Back at the sprite's size and laid on colour 0, it is the sprite.
    convert "$icon" "${crop[@]}" -background "$colour0" -flatten "$install_tmp/icon.ppm"
    difference=$(compare -metric AE "$install_tmp/icon.ppm" "$install_tmp/sprite.ppm" null: 2>&1 || true)
    [ "$difference" = 0 ] || fail "the $size icon is not the ship ($difference pixels differ)"
done
# 16 px: a block of four clear pixels is clear, of four opaque ones opaque.
convert "$icons/32x32/apps/scrollfire.png" -alpha extract -filter box -resize 16x16 -threshold 99% "$install_tmp/solid.pbm"
convert "$icons/16x16/apps/scrollfire.png" -alpha extract -threshold 99% "$install_tmp/solid16.pbm"
difference=$(compare -metric AE "$install_tmp/solid.pbm" "$install_tmp/solid16.pbm" null: 2>&1 || true)
[ "$difference" = 0 ] || fail "the 16 icon's opaque pixels are not the sprite's opaque blocks ($difference differ)"
svg="$icons/scalable/apps/scrollfire.svg"
for size in 32 256; do
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$install_tmp/svg.png" || fail "rsvg-convert cannot draw the SVG icon"
    difference=$(compare -metric AE "$install_tmp/svg.png" "$icons/${size}x$size/apps/scrollfire.png" null: 2>&1 || true)
    [ "$difference" = 0 ] || fail "the SVG icon at $size px is not the $size icon ($difference pixels differ)"
done
echo "the menu entry and the AppStream description are valid, and the icons are the ship"
