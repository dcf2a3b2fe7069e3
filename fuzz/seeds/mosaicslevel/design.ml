Data{
Colors = "1 2 "
Size = 3
NumberSize = 2
Dims = 2, 3
Mistakes = 0, 5
Position = 100, 50
}
Rows{
Row0 = "1 1 0"
Row1 = "0 2 2"
}
