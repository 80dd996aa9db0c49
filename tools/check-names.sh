#!/usr/bin/env bash
# Fails when a type breaks the naming rule: types of the pure core begin with T (exceptions with
# E); the Qt shell's classes in qt/ folders are named by role without a prefix (MainWindow,
# SmoothWindow, QtCanvas). Only types declared at the start of a line in a header are checked:
# nested and file-local helpers are free.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
while IFS=: read -r file line text; do
    name=$(sed -E 's/^(class|struct|enum class|enum)[[:space:]]+([A-Za-z_0-9]+).*/\2/' <<<"$text")
    case "$file" in
        */qt/*) [[ $name =~ ^T[A-Z] ]] && { echo "$file:$line: Qt class $name has a T prefix"; status=1; } ;;
        *) [[ $name =~ ^[TE][A-Z] ]] || { echo "$file:$line: core type $name lacks the T (or E) prefix"; status=1; } ;;
    esac
done < <(grep -rnE '^(class|struct|enum class|enum) [A-Za-z_0-9]+[^;]*$' src --include='*.h')
[ $status -eq 0 ] && echo "check-names: every type follows the prefix rule"
exit $status
