#include <cstdio>
int main() { std::puts("marldesk-cli"); return 0; }
