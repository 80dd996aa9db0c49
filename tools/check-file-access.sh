#!/usr/bin/env bash
# Fails when a source file opens a file by itself: every file the program reads goes through
# ReadRegularFile and every file it writes through TAtomicFile (src/core/SafeFile.cpp, the one
# place that opens files), so that a named pipe, a device or an over-large file is refused on
# every path and no write leaves a half-written file in place of a good one. Writers that must
# open a file by name (the metafile library) get TAtomicFile::WritePath(), which is not matched.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='#include <fstream>|std::(i|o)?fstream|\bf(re)?open\(|\btmpfile\(|::open(at|64)?\(|\bcreat\(|\bQ(File|SaveFile|Settings|TemporaryFile|FileDevice)\b|\bsetOutputFileName\(|\.(load|save)\("'
hits=$(grep -rnE "$pattern" src --include='*.cpp' --include='*.h' | grep -v '^src/core/SafeFile\.cpp:' || true)
if [ -n "$hits" ]; then
    echo "check-file-access: files opened outside src/core/SafeFile.cpp (use ReadRegularFile or TAtomicFile):"
    echo "$hits"
    exit 1
fi
echo "check-file-access: every file is read and written through src/core/SafeFile.cpp"
