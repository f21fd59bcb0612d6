# The boost is tapped: a zippy rising zap.
syn "$OUT" 0.4 sawtooth 200-1600 -- lowpass 4000 tremolo 40 50 fade q 0.005 0.4 0.12
