# Something thrown: "fwoosh".
syn "$OUT" 0.35 pinknoise -- bandpass 1500 1000 fade h 0.1 0.35 0.2
