#!/bin/sh
# Stands in for a PHREEQC that never ends (a calculation that does not converge).
sleep 600
