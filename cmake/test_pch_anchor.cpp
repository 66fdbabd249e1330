// Gives the test code's precompiled header a target of its own.
