# A cardboard box squashed: a papery crunch.
syn "$OUT" 0.3 pinknoise -- bandpass 900 500 tremolo 30 70 fade q 0.002 0.3 0.2
