#!/usr/bin/env bash
# The Debian package, built with dpkg-buildpackage twice, at once, from two
# copies of the source tree (the files git knows) in two folders of different
# names, with different time zones, locales and umasks, once with the source
# package and once binary only (-b): the two builds give byte-identical
# packages; lintian -EvIL +pedantic on the source and the packages reports
# no tag that is not overridden; the package holds exactly the installed files and the Debian
# documents, with the right modes, hardened and stripped programs, its
# dependencies and a valid menu entry and AppStream description.
#
# With SCROLLFIRE_TEST_DEB_INSTALL=1, as root and with no scrollfire
# installed, it is installed with apt-get, started from its menu entry under
# a private X server, and removed again, leaving nothing.
source "$(dirname "$0")/lib/install.bash"
source "$(dirname "$0")/lib/e2e.bash"
trap 'e2e_cleanup; rm -rf "$install_tmp"' EXIT

skip() {
    echo "SKIPPED: $*"
    exit 77
}
command -v dpkg-buildpackage >/dev/null || skip "dpkg-buildpackage is not installed, so the package cannot be built here"
git -C "$SOURCE_DIR" rev-parse --git-dir >/dev/null 2>&1 ||
    skip "$SOURCE_DIR is not a git checkout, so the files of the source tree are not known"

# Every library the build asks pkg-config for is a build dependency: the
# package that holds its .pc file is named in debian/control (a clean
# build machine has nothing else).
build_depends=$(awk '/^Build-Depends:/ { on = 1; sub(/^Build-Depends:/, ""); print; next }
    on && /^[ \t]/ { print; next } { on = 0 }' "$SOURCE_DIR/debian/control" | sed 's/([^)]*)//g' | tr ', ' '\n\n' | grep . || true)
while read -r module; do
    pc="$(pkg-config --variable=pcfiledir "$module")/$module.pc"
    owner=$(dpkg -S "$(readlink -f "$pc")" 2>/dev/null | head -n 1 | cut -d: -f1) || true
    [ -n "$owner" ] || owner=$(dpkg -S "$pc" 2>/dev/null | head -n 1 | cut -d: -f1) || true
    [ -n "$owner" ] || fail "no Debian package holds $pc"
    grep -qxF "$owner" <<<"$build_depends" || fail "debian/control lacks the build dependency $owner (for pkg-config's $module)"
done < <(cd "$SOURCE_DIR" && git ls-files -z -- '*CMakeLists.txt' '*.cmake' | xargs -0 cat |
    grep -o 'pkg_check_modules([A-Za-z0-9_]* REQUIRED IMPORTED_TARGET [A-Za-z0-9_.+-]*' | awk '{ print $NF }' | sort -u)

# Each build takes half the processors, at most three.
jobs=$(( $(nproc) / 2 ))
[ "$jobs" -ge 1 ] || jobs=1
[ "$jobs" -le 3 ] || jobs=3

# build_package DIR TZ LOCALE UMASK [-b]: the tree copied into
# DIR/scrollfire, built there; the log in DIR/build.log.
build_package() {
    local dir=$1
    mkdir -p "$dir/scrollfire"
    (cd "$SOURCE_DIR" && git ls-files -z | while IFS= read -r -d '' f; do
        if [ -e "$f" ]; then printf '%s\0' "$f"; fi
    done | tar --null -T - -cf -) | tar -C "$dir/scrollfire" -xf - || return 1
    (
        cd "$dir/scrollfire"
        umask "$4"
        unset SOURCE_DATE_EPOCH MAKEFLAGS CFLAGS CXXFLAGS CPPFLAGS LDFLAGS DEB_BUILD_MAINT_OPTIONS
        TZ=$2 LC_ALL=$3 DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc ${5:+"$5"}
    ) >"$dir/build.log" 2>&1
}
first="$install_tmp/first"
second="$install_tmp/second-build/of/scrollfire-1.0"
build_package "$first" UTC C.UTF-8 022 &
first_pid=$!
sleep 1
build_package "$second" Pacific/Kiritimati C 002 -b &
second_pid=$!
wait "$first_pid" || fail "dpkg-buildpackage failed: $(tail -n 30 "$first/build.log")"
wait "$second_pid" || fail "the second dpkg-buildpackage failed: $(tail -n 30 "$second/build.log")"
deb="$first/scrollfire_1.0_$(dpkg --print-architecture).deb"
changes="${deb%.deb}.changes"
[ -f "$deb" ] && [ -f "$changes" ] && [ -f "$first/scrollfire_1.0.dsc" ] ||
    fail "dpkg-buildpackage made no $(basename "$deb"), .dsc and .changes: $(ls "$first")"
echo "built $(basename "$deb") twice"

# Reproducible: every package of the two builds, byte for byte, and every
# picture, sound, tune and level file of the two builds, including those the
# package leaves out.
for package in "$first"/*.deb; do
    name=$(basename "$package")
    [ -f "$second/$name" ] || fail "the second build made no $name"
    if ! cmp -s "$package" "$second/$name"; then
        mkdir -p "$install_tmp/x1/$name" "$install_tmp/x2/$name"
        dpkg-deb -R "$package" "$install_tmp/x1/$name"
        dpkg-deb -R "$second/$name" "$install_tmp/x2/$name"
        fail "the two builds' $name differ: $(diff -rq "$install_tmp/x1/$name" "$install_tmp/x2/$name")
$(diff <(dpkg-deb -c "$package") <(dpkg-deb -c "$second/$name"))"
    fi
done
# Everything the build drew, synthesised, composed or compressed.
made_files() {
    (cd "$1" && find . -path ./CMakeFiles -prune -o -type f \( -name '*.png' -o -name '*.bmp' -o -name '*.gif' \
        -o -name '*.svg' -o -name '*.mid' -o -name '*.wav' -o -name '*.ogg' -o -name '*.dat' -o -name '*.cfg' \
        -o -name '*.gz' \) -print | LC_ALL=C sort)
}
first_obj=$(cd "$first/scrollfire" && echo obj-*)
second_obj=$(cd "$second/scrollfire" && echo obj-*)
made=$(made_files "$first/scrollfire/$first_obj")
[ -n "$made" ] || fail "the build made no pictures, sounds or level files"
diff=$(diff <(echo "$made") <(made_files "$second/scrollfire/$second_obj")) ||
    fail "the two builds made different files: $diff"
while read -r file; do
    cmp -s "$first/scrollfire/$first_obj/$file" "$second/scrollfire/$second_obj/$file" ||
        fail "the two builds' $file differ"
done <<<"$made"
echo "the two builds are byte-identical: $(cd "$first" && ls ./*.deb | tr '\n' ' ')and $(wc -l <<<"$made") files they made"

# lintian: not a tag that is not overridden, not even an informational,
# pedantic or experimental one.
lintian_log="$install_tmp/lintian.log"
lintian -EvIL +pedantic "$changes" >"$lintian_log" 2>&1 || fail "lintian failed: $(cat "$lintian_log")"
tags=$(grep -E '^[EWIPXC]: ' "$lintian_log" || true)
[ -z "$tags" ] || fail "lintian -EvIL +pedantic reports:
$tags"
echo "lintian -EvIL +pedantic: no tag"

# The files, their modes and owners: the install and the Debian documents.
expected_package_files() {
    {
        expected_files | sed 's|^|./usr/|'
        printf './usr/share/doc/scrollfire/%s\n' copyright changelog.gz README.md.gz
        echo ./usr/share/lintian/overrides/scrollfire
    } | LC_ALL=C sort
}
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | LC_ALL=C sort)
diff=$(diff <(expected_package_files) <(echo "$files")) ||
    fail "the package does not hold the expected files (< missing, > not expected):
$diff"
while read -r folder; do
    grep -q "^${folder//./\\.}" <<<"$files" || fail "the package has the stray folder $folder"
done < <(awk '$1 ~ /^d/ { print $6 }' <<<"$listing")
while read -r mode owner _ _ _ path; do
    case $path in
        */ | ./usr/games/* | ./usr/lib/games/scrollfire/scrollfire*) want=rwxr-xr-x ;;
        *) want=rw-r--r-- ;;
    esac
    [ "$owner" = root/root ] || fail "$path belongs to $owner"
    [ "${mode:1}" = "$want" ] || fail "$path has the mode $mode, expected -$want"
done <<<"$listing"

# The control fields.
[ "$(dpkg-deb -f "$deb" Package)" = scrollfire ] || fail "the package is not named scrollfire"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"
depends=$(dpkg-deb -f "$deb" Depends)
needed=(freepats liballegro4.4 libasound2 libstdc++6 libc6)
have_tool replay && needed+=(libgif7 libpng16-16)
names=$(sed 's/ *([^)]*)//g; s/ *[|,] */\n/g' <<<"$depends")
for package in "${needed[@]}"; do
    grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done

# The programs: stripped, and hardened: position independent, with the
# stack protector, fortified functions, read-only relocations and immediate
# binding (hardening-check names what is missing; control flow protection
# is not among the flags of this dpkg).
unpacked="$install_tmp/unpacked"
dpkg-deb -x "$deb" "$unpacked"
for program in "$unpacked"/usr/lib/games/scrollfire/* "$unpacked"/usr/games/*; do
    file "$program" | grep ELF >/dev/null || continue
    file "$program" | grep 'ELF.*, stripped' >/dev/null || fail "$program is not stripped: $(file "$program")"
    report=$(hardening-check --nocfprotection "$program" 2>&1) || fail "$program is not hardened: $report"
done

# The menu entry and the AppStream description.
output=$(desktop-file-validate "$unpacked/usr/share/applications/scrollfire.desktop" 2>&1) &&
    [ -z "$output" ] || fail "desktop-file-validate: $output"
output=$(appstreamcli validate --pedantic --no-net "$unpacked/usr/share/metainfo/scrollfire.metainfo.xml" 2>&1) ||
    fail "appstreamcli validate: $output"
echo "the package holds the expected files, its programs are hardened and stripped, and it depends on: $depends"

apt_output=$(cd "$first" && apt-get install -s "./$(basename "$deb")" 2>&1) ||
    fail "apt-get cannot install the package: $apt_output"

if [ "${SCROLLFIRE_TEST_DEB_INSTALL:-}" = 1 ] && [ "$(id -u)" -eq 0 ] && ! dpkg -s scrollfire >/dev/null 2>&1; then
    apt=(apt-get -y -qq -o DPkg::Lock::Timeout=120)
    log="$install_tmp/apt.log"
    trap 'e2e_cleanup; "${apt[@]}" remove scrollfire >/dev/null 2>&1 || true; rm -rf "$install_tmp"' EXIT
    (cd "$first" && DEBIAN_FRONTEND=noninteractive "${apt[@]}" install "./$(basename "$deb")" >"$log" 2>&1) ||
        fail "apt-get install failed: $(cat "$log")"
    installed=$(dpkg -L scrollfire | while read -r p; do [ -d "$p" ] || echo "$p"; done | LC_ALL=C sort)
    diff=$(diff <(expected_package_files | sed 's|^\.||') <(echo "$installed")) ||
        fail "dpkg -L does not list the expected files: $diff"

    # As the menu starts it: the command of the entry's Exec line, found
    # with root's PATH, which has no /usr/games, from the home folder.
    command=$(sed -n 's/^Exec=//p' /usr/share/applications/scrollfire.desktop)
    GAME=$(PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin command -v "$command") ||
        fail "the menu entry's command '$command' is not found without /usr/games on the PATH"
    [ "$GAME" = /usr/games/scrollfire ] || fail "the menu entry starts $GAME, not /usr/games/scrollfire"
    start_x_server
    game_dir="$install_tmp"
    start_game
    wait_for_game_window
    sleep 1
    end_game_with_escape
    expect_status_1 "the installed game"
    stop_x_server
    echo "the installed game started from its menu entry, played, and ended with Escape (status 1)"

    DEBIAN_FRONTEND=noninteractive "${apt[@]}" remove scrollfire >"$log" 2>&1 || fail "apt-get remove failed: $(cat "$log")"
    ! dpkg -s scrollfire >/dev/null 2>&1 || fail "scrollfire is still known to dpkg after removal"
    while read -r path; do
        [ ! -e "$path" ] || fail "$path is left after removal"
    done <<<"$installed"
    for folder in /usr/lib/games/scrollfire /usr/share/games/scrollfire /usr/share/doc/scrollfire; do
        [ ! -e "$folder" ] || fail "$folder is left after removal"
    done
    echo "installed with apt-get, played, removed without a trace"
fi
