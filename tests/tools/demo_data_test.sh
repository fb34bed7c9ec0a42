#!/usr/bin/env bash
# The demo's data for a few set-up days, loaded into a private server in DIR:
# the working year is the financial year that holds the day, with the year
# before it; every date lies in that year up to the day, some on the day
# itself, and the dates keep the order the windows keep.
#   demo_data_test.sh DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=${1:?server folder}
server="$root/tools/dbserver.sh"
"$server" stop "$dir" >/dev/null 2>&1 || true
rm -rf "$dir"
trap '"$server" stop "$dir" >/dev/null 2>&1 || true' EXIT
"$server" start "$dir" >/dev/null
sql() { mariadb --no-defaults --socket="$dir/mysql.sock" -u"$(id -un)" -N -B -e "$1"; }

failed=0
check() { # what expected got
  if [ "$2" = "$3" ]; then return; fi
  echo "FAIL set up on $day: $1: expected '$2', got '$3'"
  failed=$((failed + 1))
}

# The schema once, for every year below; each day's data goes into empty tables.
"$server" schema "$dir" 2022 2023 2024 2025 >/dev/null
empty=$(sql "select group_concat(concat('delete from ', table_schema, '.', table_name) separator ';')
  from information_schema.tables where table_type = 'BASE TABLE'
  and (table_schema in ('velmora', 'hr0910') or table_schema like 'vstores\\_%' or table_schema like 'vacc\\_%')")

# set-up day, first calendar year of its financial year
for case in "2025-04-01 2025" "2025-10-15 2025" "2026-03-31 2025" "2024-02-29 2023"; do
  read -r day year <<<"$case"
  prev=$((year - 1)) from="$year-04-01"
  check "the year" "$year" "$("$root/tools/demo-data.sh" year "$day")"
  sql "$empty"
  "$root/tools/demo-data.sh" sql "$day" >"$dir/demo_data.sql"
  "$server" load "$dir" "$dir/demo_data.sql"

  check "the stores years" \
    "TVM $prev-04-01 $year-03-31 $prev-$year 0 vstores_$prev vacc_$prev|TVM $from $((year + 1))-03-31 $year-$((year + 1)) 1 vstores_$year vacc_$year" \
    "$(sql "select group_concat(concat_ws(' ', unit_code, inv_from_date, inv_to_date, inv_period, inv_default,
              inv_db_name, ac_db_name) order by inv_from_date separator '|') from velmora.inv_fin_year")"
  check "the accounts years" "TVM:$prev-04-01:vacc_$prev:0 CRP:$from:vacc_$year:1 KTM:$from:vacc_$year:1 TVM:$from:vacc_$year:1" \
    "$(sql "select group_concat(concat_ws(':', unit_code, ac_from_date, ac_db_name, ac_default)
              order by ac_from_date, unit_code separator ' ') from velmora.ac_fin_year")"

  # Every date and audit date (text, yyyy/mm/dd) of the working year's rows
  # and of the central rows lies in the year up to the set-up day; those of
  # the year before lie in that year. The year tables were checked above.
  outside=$(sql "select group_concat(concat('select ''', table_schema, '.', table_name, '.', column_name,
      ''' from ', table_schema, '.', table_name, ' where ', column_name, ' not between ''', replace(low, '-', sep),
      ''' and ''', replace(high, '-', sep), '''') separator ' union ')
    from (select table_schema, table_name, column_name, if(data_type = 'date', '-', '/') as sep,
            if(table_schema like '%\\_$prev', '$prev-04-01', '$from') as low,
            if(table_schema like '%\\_$prev', '$year-03-31', '$day') as high
          from information_schema.columns
          where table_schema in ('velmora', 'vstores_$year', 'vacc_$year', 'vstores_$prev', 'vacc_$prev')
            and table_name not in ('inv_fin_year', 'ac_fin_year')
            and (data_type = 'date' or column_name in ('created_date', 'modified_date'))) c")
  check "dates outside the year or after the day" "" "$(sql "$outside" | paste -sd' ')"

  check "rows on the day: invoices, bills, other-stores invoices, bookings" "1 1 1 1" \
    "$(sql "select concat_ws(' ',
        exists(select 1 from vstores_$year.inv_invoice where inv_date='$day'),
        exists(select 1 from vstores_$year.inv_asset where inv_date='$day'),
        exists(select 1 from vstores_$year.inv_invoice_gen where inv_date='$day'),
        exists(select 1 from vstores_$year.inv_consumption where cons_date='$day'))")"
  check "dates out of order" "0 0 0 0 0 0" \
    "$(sql "select concat_ws(' ',
        (select count(*) from vstores_$year.inv_invoice where inv_receipt_date < inv_date),
        (select count(*) from vstores_$year.inv_asset where inv_receipt_date < inv_date or inv_po_date > inv_date),
        (select count(*) from vstores_$year.inv_invoice_gen where inv_receipt_date < inv_date),
        (select count(*) from vstores_$year.inv_consumption c join vstores_$year.inv_invoice i
           on i.inv_trans_id = c.cons_inv_no and i.comp_code = c.comp_code where c.cons_date < i.inv_receipt_date),
        (select count(*) from vstores_$year.inv_asset_trans t join vstores_$year.inv_asset b
           on b.inv_code = t.invtrans_id and b.comp_code = t.comp_code and b.unit_code = t.unit_code
           where t.invtrans_war_date <> date_format(date_add(b.inv_date, interval 1 year), '%Y-%m-%d')),
        (select count(*) from vstores_$year.inv_invoice_trans t join vstores_$year.inv_invoice i
           on i.inv_trans_id = t.invtrans_id and i.comp_code = t.comp_code and i.unit_code = t.unit_code
           where (t.invtrans_cons_flag = 1 or t.invtrans_finalize = 1) and i.inv_finalize = 0))")"
  check "bookings on reels at the press, within their weight and at their rate" "2" \
    "$(sql "select count(*) from vstores_$year.inv_consumption c join vstores_$year.inv_invoice_trans t
        on t.invtrans_id = c.cons_inv_no and t.invtrans_reel_no = c.cons_reel_no and t.comp_code = c.comp_code
        and t.invtrans_unit_code = c.unit_code
        where t.invtrans_cons_flag = 1 and t.invtrans_util_flag = 0 and c.cons_qty < t.invtrans_weight
        and c.cons_rate = t.invtrans_rate and c.cons_amt = c.cons_qty * c.cons_rate")"
done
if [ "$failed" -gt 0 ]; then
  echo "$failed checks failed"
  exit 1
fi
echo "demo data: every check passed for 4 set-up days"
