#!/bin/sh
# Runs a Windows program under Wine for CTest. Wine's helper processes inherit the output
# handles and keep them open long after the program has ended, so the program writes into
# a file, which is shown once it has ended, never into CTest's pipe.
log=$(mktemp)
"${VINTREL_WINE:-wine}" "$@" >"$log" 2>&1 </dev/null
status=$?
cat "$log"
rm -f "$log"
exit $status
