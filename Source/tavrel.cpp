// Program entry. The run stages are filled in as they are built.
int main() { return 0; }
