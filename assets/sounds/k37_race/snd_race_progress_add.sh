# A catch counted on the bar: a bright "ding".
bell "$OUT" 0.6 1568 3136 4700
