#pragma once
// The console commands that finish within one frame: get, set, call, dump, expect,
// teleport, timescale and seed. The ones that span frames (wait, frames, realtime,
// load) are run by ScriptRunner.
#include <functional>
#include <string>

#include "engine/console/Console.h"

namespace ho {

using CommandSink = std::function<void(std::string name, std::string usage, CommandHandler handler)>;
void RegisterBuiltinCommands(const CommandSink& add);

}  // namespace ho
