// The handler std::terminate calls in this program. The standard library's default prints the
// demangled type of an uncaught exception to stderr, which a GUI program does not have; its
// demangler alone is about 46 KB of every installer. Defining the handler here keeps that code
// out of the link: an uncaught exception ends the program the same way, without the text.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler()
{
    std::abort();
}

}  // namespace __gnu_cxx
