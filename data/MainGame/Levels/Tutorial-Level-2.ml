Data{
Colors = "4 "
Size = 6
NumberSize = 5
Dims = 5, 5
Score = 0
Mistakes = 0, 5
Position = 707, 460
Hints = 0
SecondsForStars = 0
Time = 0, 0
StarsLost = 0
}
Rows{
Row0 = "0 0 0 0 0"
Row1 = "0 0 0 0 0"
Row2 = "4 0 4 0 4"
Row3 = "4 4 0 4 4"
Row4 = "4 4 4 0 4"
}
