#!/usr/bin/env bash
# Saves the flat OpenDocument sources of this folder as .xlsx, .ods and .xls with LibreOffice,
# so the test workbooks are files a real office suite wrote. Only needed after editing a
# source; LibreOffice is not a build or test dependency (apt-get install libreoffice-calc-nogui).
# analyses.csv in the parent folder is the text twin of analyses.fods (first sheet).
set -euo pipefail
cd "$(dirname "$0")"
export HOME="${TMPDIR:-/tmp}/velaqua-soffice-home"
mkdir -p "$HOME"
for source in lecture analyses longue; do
  soffice --headless --convert-to xlsx --outdir .. "$source.fods"
  soffice --headless --convert-to ods --outdir .. "$source.fods"
done
# .xls holds at most 65,536 rows: the long sheet has no .xls copy.
for source in lecture analyses; do
  soffice --headless --convert-to "xls:MS Excel 97" --outdir .. "$source.fods"
done
