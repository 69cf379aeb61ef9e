#!/bin/sh
# Stands in for a PHREEQC that refuses its input: the first solution computed, then the error
# lines it writes both to its output file and to the console.
sed -n '1,/^Initial solution 2/p' "$(dirname "$0")/out.pqo" | sed '$d' > "$2"
for out in "$2" /dev/stderr; do
    echo "ERROR: Expected element name to begin with upper case letter." >> "$out"
    echo "ERROR: Calculations terminating due to input errors." >> "$out"
done
echo "Stopping." >> "$2"
exit 1
