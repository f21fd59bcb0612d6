# A robber floating into the car: a soft, swirling whoosh that loops every second.
LEVEL=-6
syn "$OUT" 1 pinknoise -- bandpass 1200 700 tremolo 2 70
