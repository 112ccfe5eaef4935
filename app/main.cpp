// zorpc: the emulated DOS PC that Zorvant runs on.

#include <iostream>

int main() {
    std::cout << "zorpc " << ZORPC_VERSION << ": the emulated PC is being built.\n";
    return 0;
}
