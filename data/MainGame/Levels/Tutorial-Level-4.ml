Data{
Colors = "21 9 4 "
Size = 6
NumberSize = 5
Dims = 9, 10
Score = 0
Mistakes = 0, 5
Position = 529, 339
Hints = 0
SecondsForStars = 0
Time = 0, 0
StarsLost = 0
}
Rows{
Row0 = "21 4 4 4 4 4 9 9 9 9"
Row1 = "21 21 4 4 4 9 9 9 9 4"
Row2 = "21 21 21 4 4 4 9 9 9 4"
Row3 = "21 21 21 21 4 4 4 4 4 4"
Row4 = "21 21 21 21 21 4 4 4 4 4"
Row5 = "21 21 21 21 21 21 4 4 4 4"
Row6 = "21 21 21 21 21 21 21 4 4 4"
Row7 = "21 21 21 21 21 21 21 21 4 4"
Row8 = "21 21 21 21 21 21 21 21 21 4"
}
