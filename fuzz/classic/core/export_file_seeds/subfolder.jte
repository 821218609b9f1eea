002Projects
00<Projects\Old Stuff
1PROJECTS Plan
1PROJECTS\OLD_STUFF Notes|and more
