// `gaugebench view`: the panel in a live window.
#pragma once

namespace bench::view {

// gaugebench view PANEL.CFG [--module MODULE] [--log FILE] [--scale S]
//                 [--night] [--run-for SECONDS]; argv[1] is "view".
int view_command(int argc, char** argv);

}  // namespace bench::view
