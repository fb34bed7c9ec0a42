#!/usr/bin/env bash
# The demo's data, dated in the financial year (April to March) that holds the
# set-up day, so that the lists and reports, which open on today's date, show
# it at once. The files sql/demo_data*.sql are templates; this fills them in.
#   demo-data.sh year [DAY]   the first calendar year of DAY's financial year
#   demo-data.sh sql [DAY]    the demo data for that year, on standard output
# DAY is yyyy-mm-dd and defaults to today. In the templates:
#   @STORES@ @ACC@              the year's stores and accounts databases
#   @STORES_PREV@ @ACC_PREV@    those of the year before
#   @FROM@ @TO@ @PERIOD@        the year's first and last day, "2024-2025"
#   @PREV_FROM@ @PREV_TO@ @PREV_PERIOD@   the same of the year before
#   @FROM_AUDIT@                the year's first day as an audit date (yyyy/mm/dd)
#   @DAY-n@ @AUDIT-n@           n days before DAY (yyyy-mm-dd, yyyy/mm/dd), never
#                               before the year's first day, so that every date
#                               lies in the year up to DAY and keeps its order
#   @WARRANTY-n@                a year after @DAY-n@: a warranty's last day
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmd=${1:?usage: demo-data.sh year|sql [DAY]}
day=$(date -d "${2:-today}" +%F)

year=$(date -d "$day" +%Y)
if [ "$(date -d "$day" +%-m)" -lt 4 ]; then year=$((year - 1)); fi
if [ "$cmd" = year ]; then echo "$year"; exit 0; fi
[ "$cmd" = sql ] || { echo "unknown command $cmd" >&2; exit 2; }

from="$year-04-01"
prev=$((year - 1))
script=(
  -e "s/@STORES@/vstores_$year/g" -e "s/@ACC@/vacc_$year/g"
  -e "s/@STORES_PREV@/vstores_$prev/g" -e "s/@ACC_PREV@/vacc_$prev/g"
  -e "s/@FROM@/$from/g" -e "s/@TO@/$((year + 1))-03-31/g" -e "s/@PERIOD@/$year-$((year + 1))/g"
  -e "s/@PREV_FROM@/$prev-04-01/g" -e "s/@PREV_TO@/$year-03-31/g" -e "s/@PREV_PERIOD@/$prev-$year/g"
  -e "s|@FROM_AUDIT@|${from//-//}|g"
)
templates=("$root"/sql/demo_data*.sql)
# demo_data.sql makes the central rows the others build on: it goes first.
ordered=("$root/sql/demo_data.sql")
for f in "${templates[@]}"; do [ "$f" = "$root/sql/demo_data.sql" ] || ordered+=("$f"); done
for n in $(grep -ohE '@(DAY|AUDIT|WARRANTY)-[0-9]+@' "${ordered[@]}" | grep -oE '[0-9]+' | sort -un); do
  d=$(date -d "$day - $n days" +%F)
  [[ "$d" < "$from" ]] && d=$from
  # A year on, as the bill window proposes it: from 29 February, the 28th.
  w="$((${d:0:4} + 1))${d:4}"
  date -d "$w" >/dev/null 2>&1 || w="${w:0:4}-02-28"
  script+=(-e "s/@DAY-$n@/$d/g" -e "s|@AUDIT-$n@|${d//-//}|g" -e "s/@WARRANTY-$n@/$w/g")
done
for f in "${ordered[@]}"; do
  sed "${script[@]}" "$f"
  echo
done
