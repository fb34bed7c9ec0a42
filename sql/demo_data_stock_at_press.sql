-- Three reels of the demo invoice N0000001 (demo_data_reels.sql, loaded before
-- this file) already issued to the press at Thiruvananthapuram, so that a clerk
-- can book consumption against them at once; the others stay in the godown.

UPDATE @STORES@.inv_invoice_trans SET invtrans_cons_flag = 1
 WHERE comp_code = '01' AND unit_code = 'TVM' AND invtrans_id = 'N0000001' AND invtrans_slno IN (1, 2, 3);

-- Two bookings on them, after the invoice's receipt, the last on the set-up
-- day: the consumption list and reports open on today's date and show them.
-- Each takes the reel's rate; neither uses its reel up.
INSERT INTO @STORES@.inv_consumption (unit_code, cons_unit_code, comp_code, cons_no, cons_date, cons_pdt_code,
  cons_reel_no, cons_inv_no, cons_qty, cons_rate, cons_amt, created_by, created_date, created_time) VALUES
 ('TVM', 'TVM', '01', 'C0000001', '@DAY-1@', 'VDE', 'KNM240601', 'N0000001', 120.000, 42.50, 5100.00, 2,
  '@AUDIT-1@', '07:50:00'),
 ('TVM', 'TVM', '01', 'C0000002', '@DAY-0@', 'VWK', 'KNM240602', 'N0000001', 96.000, 42.50, 4080.00, 2,
  '@AUDIT-0@', '08:15:00');

UPDATE @STORES@.numbersetup SET no_value = 'C0000003' WHERE no_id = 'CN_01_TVM';
