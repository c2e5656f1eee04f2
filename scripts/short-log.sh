#!/usr/bin/env bash
# Shortens the log of a build (make) or of a CTest run, read on stdin, for ./test.sh. The
# progress lines show in steps of a tenth; everything else goes through whole: compiler
# messages, each failing or skipped test with its output, and the summaries. On the line
# of a test's result, CTest's dots between the name and the result shrink to three.
# Usage: COMMAND 2>&1 | scripts/short-log.sh build|tests
set -euo pipefail
case ${1-} in
  build)
    awk '/^\[ *[0-9]+%\] / {
           percent = substr($0, 2, index($0, "%") - 2) + 0
           if (percent >= step) { print; fflush(); step = int(percent / 10) * 10 + 10 }
           next
         }
         /^-- |^Consolidate compiler generated dependencies/ { next }
         { print; fflush() }' ;;
  tests)
    awk 'BEGIN { step = 1 }
         /^ +Start +[0-9]+: / { next }
         /^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: / {
           split($1, count, "/")
           if (count[1] * 10 >= step * count[2]) {
             printf "[%3d%%] %d of %d tests run\n", 100 * count[1] / count[2], count[1], count[2]
             fflush()
             step = int(count[1] * 10 / count[2]) + 1
           }
           if ($0 ~ / Passed +[0-9.]+ sec$/) next
           gsub(/ \.\.\.+/, " ...")
         }
         { print; fflush() }' ;;
  *) echo "usage: short-log.sh build|tests" >&2; exit 2 ;;
esac
