#!/usr/bin/env bash
# scripts/install-deps, with dpkg-query, apt-get, sudo and npm that only say
# what they were asked: alone it installs the game's packages and none of
# the tests', the browser build's or the Windows build's; --web adds the
# browser build's and the web server's npm packages, --windows the Windows
# build's, --tests everything and the browser tests' npm packages; nothing
# is installed when
# everything is there; a mistaken option ends it with status 2.
set -euo pipefail
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/scrollfire-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/tree/scripts" "$work/tree/tests/web" "$work/tree/tools/web"
cp "$SOURCE_DIR/scripts/install-deps" "$work/tree/scripts/"
cp "$SOURCE_DIR/tests/web/package-lock.json" "$work/tree/tests/web/"
cp "$SOURCE_DIR/tools/web/package-lock.json" "$work/tree/tools/web/"
cat >"$work/bin/dpkg-query" <<EOF
#!/bin/sh
[ -e "$work/all-there" ] && printf installed
exit 0
EOF
cat >"$work/bin/apt-get" <<EOF
#!/bin/sh
echo "apt-get \$*" >>"$work/asked"
EOF
cat >"$work/bin/sudo" <<'EOF'
#!/bin/sh
exec "$@"
EOF
cat >"$work/bin/npm" <<EOF
#!/bin/sh
echo "npm \$* in \$(basename "\$(dirname "\$PWD")")/\$(basename "\$PWD")" >>"$work/asked"
mkdir -p node_modules
EOF
chmod +x "$work/bin/"*

# deps WORD...: runs it; sets status and installed (the packages asked for, one a line).
deps() {
    : >"$work/asked"
    rm -rf "$work/tree/tests/web/node_modules" "$work/tree/tools/web/node_modules"
    status=0
    PATH="$work/bin:$PATH" "$work/tree/scripts/install-deps" "$@" >"$work/out" 2>&1 || status=$?
    installed=$(sed -n 's/^apt-get install -y -qq --no-install-recommends //p' "$work/asked" | tr ' ' '\n')
}
has() { grep -qx "$1" <<<"$installed"; }

deps
[ "$status" -eq 0 ] || fail "install-deps: status $status: $(cat "$work/out")"
for package in cmake g++ liballegro4-dev libcli11-dev libgd-dev sox abcmidi freepats; do
    has "$package" || fail "install-deps does not install $package"
done
for package in chromium lintian xvfb libgtest-dev clang-14 wasi-libc timidity nodejs npm wine64 \
               g++-mingw-w64-x86-64-posix; do
    ! has "$package" || fail "install-deps installs $package, which only the tests or the browser or Windows build need"
done
! grep -q '^npm' "$work/asked" || fail "install-deps runs npm"
echo "install-deps: $(wc -l <<<"$installed") packages, the game's"

deps --web
for package in liballegro4-dev clang-14 lld-14 wasi-libc timidity vorbis-tools nodejs; do
    has "$package" || fail "install-deps --web does not install $package"
done
for package in chromium lintian xvfb libgtest-dev; do
    ! has "$package" || fail "install-deps --web installs $package"
done
[ "$status" -eq 0 ] || fail "install-deps --web: status $status: $(cat "$work/out")"
grep -qx 'npm ci --no-audit --no-fund --loglevel=error in tools/web' "$work/asked" ||
    fail "install-deps --web does not install the web server's npm packages"
! grep -q 'in tests/web$' "$work/asked" || fail "install-deps --web installs the browser tests' npm packages"
echo "install-deps --web: $(wc -l <<<"$installed") packages, with the browser build's"

deps --windows
for package in liballegro4-dev g++-mingw-w64-x86-64-posix libz-mingw-w64-dev patch icoutils zip wine64; do
    has "$package" || fail "install-deps --windows does not install $package"
done
for package in chromium lintian clang-14 g++-mingw-w64-x86-64-win32 wine32 wine; do
    ! has "$package" || fail "install-deps --windows installs $package"
done
echo "install-deps --windows: $(wc -l <<<"$installed") packages, with the Windows build's"

deps --tests
for package in liballegro4-dev clang-14 wasi-libc chromium lintian xvfb libgtest-dev libbenchmark-dev imagemagick \
               g++-mingw-w64-x86-64-posix wine64; do
    has "$package" || fail "install-deps --tests does not install $package"
done
[ "$status" -eq 0 ] || fail "install-deps --tests: status $status: $(cat "$work/out")"
for dir in tools/web tests/web; do
    grep -qx "npm ci --no-audit --no-fund --loglevel=error in $dir" "$work/asked" ||
        fail "install-deps --tests runs no npm ci in $dir"
done
[ "$(sort <<<"$installed" | uniq -d)" = "" ] || fail "install-deps --tests names a package twice"
echo "install-deps --tests: $(wc -l <<<"$installed") packages, and the npm packages"

touch "$work/all-there"
deps
[ "$status" -eq 0 ] && [ ! -s "$work/asked" ] && [ ! -s "$work/out" ] ||
    fail "with everything there: status $status, asked '$(cat "$work/asked")', said '$(cat "$work/out")'"
echo "install-deps with everything there: quiet, nothing installed"

deps --bogus
[ "$status" -eq 2 ] && [ "$(cat "$work/out")" = "install-deps: unknown option '--bogus'; it takes --web, --windows or --tests" ] ||
    fail "install-deps --bogus: status $status, '$(cat "$work/out")'"
echo "install-deps --bogus: status 2"
