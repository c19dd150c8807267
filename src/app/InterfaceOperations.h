#pragma once
// The operations each game type offers the rest of the game and its tools,
// by name. Every one must be callable through the console's `call` (a
// registered method, or a registered static for types without objects);
// `emberline --check-assets` lists those that are not. A type this build
// does not register (a folder left out, a part not built yet) is skipped.
// Add a row, or names to a row, when a type gains such operations.
#include <string>
#include <vector>

namespace app {

struct ExpectedOperations {
    const char* type;                     // the registered type name ("Orlo.Sdk" for the ad bridge wrapper)
    std::vector<const char*> operations;  // method or static names, overloads once
};

const std::vector<ExpectedOperations>& InterfaceOperations();

// "Type.Operation" for every expected operation of a registered type that
// the registry cannot call; empty when all are callable.
std::vector<std::string> UncallableOperations();

}  // namespace app
