1 Milk
1 Bread
