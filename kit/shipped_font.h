#pragma once
// The sans face the kit lays dialogs out in: Liberation Sans under a name of
// its own, built into the program, so that every dialog has the same pixel
// size on every machine, whatever fonts the host has (or lacks), and no host
// copy of the face can stand in for it.
#include <QString>

namespace kyv::kit {

// Registers the built-in faces with the running application (once) and gives
// their family name; empty when they could not be registered.
QString shipped_sans_family();

// Resource path of the regular face, for checks that the face in use is ours.
inline constexpr const char* shipped_sans_regular = ":/kit/fonts/KYVDialogSans-Regular.ttf";

} // namespace kyv::kit
