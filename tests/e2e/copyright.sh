#!/usr/bin/env bash
# debian/copyright covers the source tree: every file git knows matches a
# Files: pattern, every licence named has its text, and the last stanza that
# matches (the one that counts) gives the code MIT and the content CC BY 4.0.
set -euo pipefail
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
cd "$SOURCE_DIR"
git rev-parse --git-dir >/dev/null 2>&1 || {
    echo "SKIPPED: $SOURCE_DIR is not a git checkout, so the files of the source tree are not known"
    exit 77
}

# The stanzas: patterns[i] (space separated) and licences[i]; texts: the
# licences of the stand-alone License paragraphs.
patterns=() licences=() texts=()
field="" files="" licence="" has_text=0
end_paragraph() {
    if [ -n "$files" ]; then
        [ -n "$licence" ] || fail "debian/copyright: the stanza of '$files' names no licence"
        patterns+=("$files")
        licences+=("$licence")
    elif [ -n "$licence" ] && [ "$has_text" = 1 ]; then
        texts+=("$licence")
    fi
    field="" files="" licence="" has_text=0
}
while IFS= read -r line || [ -n "$line" ]; do
    case $line in
        "") end_paragraph ;;
        [[:space:]]*)
            [ "$field" = Files ] && files+=" ${line#"${line%%[![:space:]]*}"}"
            [ "$field" = License ] && has_text=1 ;;
        *:*)
            field=${line%%:*}
            value=${line#*:}
            value=${value# }
            case $field in
                Files) files=$value ;;
                License) licence=$value ;;
            esac ;;
    esac
done <debian/copyright
end_paragraph
[ ${#patterns[@]} -gt 0 ] || fail "debian/copyright has no Files: stanza"

# Every licence of a stanza ("A and B", "A or B") has its text.
for licence in "${licences[@]}"; do
    for name in ${licence// and / } ; do
        [ "$name" = or ] && continue
        printf '%s\n' "${texts[@]}" | grep -xF "$name" >/dev/null || fail "debian/copyright has no text of the licence $name"
    done
done

# The licence of a path: that of the last stanza with a matching pattern.
# In these patterns '*' also matches '/', as in a shell's [[ == ]]. Sets found.
licence_of() {
    local path=$1 i pattern
    found=""
    for i in "${!patterns[@]}"; do
        for pattern in ${patterns[$i]}; do
            pattern=${pattern//[/\\[}
            # shellcheck disable=SC2053
            if [[ $path == $pattern ]]; then found=${licences[$i]}; fi
        done
    done
}

unmatched=() count=0
set -f
while IFS= read -r -d '' path; do
    count=$((count + 1))
    licence_of "$path"
    licence=$found
    if [ -z "$licence" ]; then
        unmatched+=("$path")
        continue
    fi
    case $path in
        content/* | docs/*.png | docs/*.gif | tests/golden/*.png) want=CC-BY-4.0 ;;
        fuzz/corpus/*) want="MIT and CC-BY-4.0" ;;
        *) want=MIT ;;
    esac
    [ "$licence" = "$want" ] || fail "debian/copyright gives $path the licence $licence, not $want"
done < <(git ls-files -z)
set +f
[ ${#unmatched[@]} -eq 0 ] || fail "no Files: stanza of debian/copyright matches these files:
$(printf '  %s\n' "${unmatched[@]}")"
echo "debian/copyright gives each of the $count files of the source tree its licence"
