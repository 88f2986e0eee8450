#include <cstdio>

int main() {
    std::puts("LoftBook");
    return 0;
}
