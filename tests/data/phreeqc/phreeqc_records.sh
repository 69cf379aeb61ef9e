#!/bin/sh
# Stands in for the console PHREEQC (arguments: input output database): writes the output that
# PHREEQC 3.8.9 wrote for in.pqi of this folder.
cp "$(dirname "$0")/out.pqo" "$2"
echo "Done."
