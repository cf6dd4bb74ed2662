// orvalith-autoanswer: the program exactly as shipped, but answering its own
// message boxes, so that tests can run it as a separate process.
#include "AutoAnsweringUiServices.h"
#include "Program.h"

#include <memory>

namespace {

UiServices& autoAnswering(UiServices& platformServices)
{
    static std::unique_ptr<AutoAnsweringUiServices> services;
    services = std::make_unique<AutoAnsweringUiServices>(platformServices);
    return *services;
}

} // namespace

int main(int argc, char* argv[]) { return runOrvalith(argc, argv, autoAnswering); }
