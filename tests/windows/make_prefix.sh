#!/usr/bin/env bash
# Makes the run's Wine prefix, WINE_PREFIX_TEMPLATE, once for all the
# Windows tests of a ctest run (the test windows.prefix); each test then
# works on a copy of it.
source "$(dirname "$0")/lib/wine.bash"
: "${WINE_PREFIX_TEMPLATE:?names the folder of the Wine prefix of the run}"
wine_make_template
echo "the run's Wine prefix: $WINE_PREFIX_TEMPLATE"
