#!/usr/bin/env bash
# cpack -G DEB, from the existing build: the package holds exactly the
# installed files under /usr with the right modes, names its dependencies,
# and apt can install it. With SCROLLFIRE_TEST_DEB_INSTALL=1, as root and
# with no scrollfire installed, it is installed for real, the launcher run,
# and removed again, leaving nothing.
source "$(dirname "$0")/lib/install.bash"

out="$install_tmp/deb"
log="$install_tmp/cpack.log"
(cd "$install_tmp" && cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$out" >"$log" 2>&1) ||
    fail "cpack failed: $(cat "$log")"
debs=("$out"/scrollfire_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single scrollfire_*.deb: $(ls "$out")"
deb=${debs[0]}

# The listing: mode, owner, size, date, time, path.
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | LC_ALL=C sort)
diff=$(diff <(expected_files | sed 's|^|./usr/|') <(echo "$files")) ||
    fail "the package does not hold the expected files (< missing, > not expected):
$diff"
# Every folder is one that holds an expected file.
while read -r folder; do
    grep -q "^${folder//./\\.}" <<<"$files" || fail "the package has the stray folder $folder"
done < <(awk '$1 ~ /^d/ { print $6 }' <<<"$listing")
while read -r mode owner _ _ _ path; do
    case $path in
        */ | ./usr/games/* | ./usr/lib/games/scrollfire/scrollfire*) want=755 ;;
        *) want=644 ;;
    esac
    [ "$owner" = root/root ] || fail "$path belongs to $owner"
    [ "${mode:1}" = "$(printf '%s' "$want" | sed 's/7/rwx/g; s/5/r-x/g; s/6/rw-/g; s/4/r--/g')" ] ||
        fail "$path has the mode $mode, expected $want"
done <<<"$listing"

[ "$(dpkg-deb -f "$deb" Package)" = scrollfire ] || fail "the package is not named scrollfire"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"
depends=$(dpkg-deb -f "$deb" Depends)
needed=(freepats liballegro4.4 libasound2 libstdc++6 libc6)
have_tool replay && needed+=(libgif7 libpng16-16)
# The package names alone, one a line, without versions or alternatives.
names=$(sed 's/ *([^)]*)//g; s/ *[|,] */\n/g' <<<"$depends")
for package in "${needed[@]}"; do
    grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done
# Programs carry no debugging symbols in the package.
mkdir "$install_tmp/unpacked"
dpkg-deb -x "$deb" "$install_tmp/unpacked"
for program in "$install_tmp"/unpacked/usr/lib/games/scrollfire/* "$install_tmp"/unpacked/usr/games/*; do
    file "$program" | grep -q 'ELF.*not stripped' && fail "$program is not stripped"
done
echo "the package holds the expected files and depends on: $depends"

apt_output=$(cd "$out" && apt-get install -s "./$(basename "$deb")" 2>&1) ||
    fail "apt-get cannot install the package: $apt_output"

if [ "${SCROLLFIRE_TEST_DEB_INSTALL:-}" = 1 ] && [ "$(id -u)" -eq 0 ] && ! dpkg -s scrollfire >/dev/null 2>&1; then
    apt=(apt-get -y -qq -o DPkg::Lock::Timeout=120)
    trap '"${apt[@]}" remove scrollfire >/dev/null 2>&1 || true; rm -rf "$install_tmp"' EXIT
    (cd "$out" && DEBIAN_FRONTEND=noninteractive "${apt[@]}" install "./$(basename "$deb")" >"$log" 2>&1) ||
        fail "apt-get install failed: $(cat "$log")"
    diff=$(diff <(expected_files | sed 's|^|/usr/|') <(dpkg -L scrollfire | while read -r p; do [ -d "$p" ] || echo "$p"; done | LC_ALL=C sort)) ||
        fail "dpkg -L does not list the expected files: $diff"
    status=0
    (cd / && timeout 60 xvfb-run -a -s "-noreset" sh -c \
        '/usr/games/scrollfire & p=$!; sleep 2; xdotool keydown Escape; sleep 1; xdotool keyup Escape; wait $p') || status=$?
    [ "$status" -eq 1 ] || fail "the installed game ended with status $status, expected 1"
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" remove scrollfire >"$log" 2>&1 || fail "apt-get remove failed: $(cat "$log")"
    ! dpkg -s scrollfire >/dev/null 2>&1 || fail "scrollfire is still known to dpkg after removal"
    for path in $(expected_files | sed 's|^|/usr/|'); do
        [ ! -e "$path" ] || fail "$path is left after removal"
    done
    for folder in /usr/lib/games/scrollfire /usr/share/games/scrollfire; do
        [ ! -e "$folder" ] || fail "$folder is left after removal"
    done
    echo "installed with apt-get, played, removed without a trace"
fi
