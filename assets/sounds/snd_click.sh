# The click of every button: a short, bright pop.
syn "$OUT" 0.07 sine 1900-700 -- fade q 0.002 0.07 0.05
