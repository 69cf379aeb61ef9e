#!/bin/sh
# Stands in for a PHREEQC that cannot read its database: no output, a message, a failure status.
echo "Can not open database file: $3" >&2
exit 1
