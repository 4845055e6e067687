// The program's entry point: the real terminal, clock and random source.
// (The terminal back-end fills this in.)
int main() { return 0; }
