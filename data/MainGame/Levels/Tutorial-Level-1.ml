Data{
Colors = "1 "
Size = 6
NumberSize = 5
Dims = 5, 5
Score = 0
Mistakes = 0, 5
Position = 653, 433
Hints = 0
SecondsForStars = 0
Time = 0, 0
StarsLost = 0
}
Rows{
Row0 = "1 1 1 1 1"
Row1 = "1 1 1 1 0"
Row2 = "1 1 1 0 0"
Row3 = "1 1 0 0 0"
Row4 = "1 0 0 0 0"
}
