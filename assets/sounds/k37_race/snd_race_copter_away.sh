# The helicopter flying off: the chopping fades away over 2 s.
LEVEL=-5
syn "$OUT" 2 brownnoise -- lowpass 520 tremolo 12 90 fade t 0.02 2 1.9
