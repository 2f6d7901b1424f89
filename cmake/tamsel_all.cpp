// The shared library of the whole game is made of the static libraries it takes in whole.
