Data{
Colors = "14 "
Size = 6
NumberSize = 5
Dims = 5, 5
Score = 0
Mistakes = 0, 5
Position = 680, 433
Hints = 0
SecondsForStars = 0
Time = 0, 0
StarsLost = 0
}
Rows{
Row0 = "0 0 0 14 0"
Row1 = "14 14 0 14 0"
Row2 = "0 0 14 14 14"
Row3 = "0 0 14 0 0"
Row4 = "0 0 14 0 0"
}
