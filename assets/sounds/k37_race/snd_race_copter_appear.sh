# A helicopter coming closer: the chopping grows over 2 s.
LEVEL=-5
syn "$OUT" 2 brownnoise -- lowpass 520 tremolo 12 90 fade t 1.6 2 0.05
