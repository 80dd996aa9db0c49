XRD 17 illite sample 4
Philips PW 1710
Angle Counts
2.00 120
2.02 135
2.04 150
2.06 149
2.08 130
