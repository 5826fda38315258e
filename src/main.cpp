#include "platform/process.h"

int main() {
    PrepareProcess();
}
