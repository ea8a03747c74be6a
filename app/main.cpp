#include "app/main_program.h"

int main()
{
    return kyv::app::main_program();
}
