// The demonstration script demo.set: any bytes load into a script that the
// director can hold and write again; what was held before is kept, in front.

#include "fuzz/fuzztarget.h"

#include "app/demodirector.h"
#include "platform/codec.h"

namespace FuzzDemoScript {

void Read(std::string_view data) {
    Fuzz::TInputFile input(data, ".set");
    App::TDemoDirector director;
    App::TDemoAction held;
    held.SetCommand(App::kDemoOpenCAD);
    held.SetFile("held.vsm");
    director.Actions.push_back(held);
    director.Load(input.Path());
    VSM_FUZZ_CHECK(!director.Actions.empty());
    VSM_FUZZ_CHECK(director.Actions[0].GetFile() == "held.vsm");
    for (const App::TDemoAction& action : director.Actions) {
        for (int i = 0; i < 2; ++i) {
            VSM_FUZZ_CHECK(Platform::Codec::EncodedLength(action.GetCaption(i)) <
                           static_cast<std::size_t>(App::TDemoAction::kCaptionField));
        }
    }
    // The steps read are written and read back as many, with their commands.
    const std::string path = Fuzz::ScratchPath(".again.set");
    director.Save(path);
    App::TDemoDirector again;
    again.Load(path);
    VSM_FUZZ_CHECK(again.Actions.size() == director.Actions.size());
    for (std::size_t i = 1; i < again.Actions.size(); ++i) {
        VSM_FUZZ_CHECK(again.Actions[i].GetCommand() == director.Actions[i].GetCommand());
    }
    std::remove(path.c_str());
}

void Seeds(const Fuzz::TSeedSink& seed) {
    App::TDemoDirector director;
    director.TimerMode = true;
    director.Actions = App::DefaultDemoScript();
    director.Actions.resize(3);
    const std::string path = Fuzz::ScratchPath(".seed.set");
    director.Save(path);
    seed("three-steps", Fuzz::FileBytes(path));
    director.Actions.clear();
    director.Save(path);
    seed("empty", Fuzz::FileBytes(path));
    std::remove(path.c_str());
}

} // namespace FuzzDemoScript

VSM_FUZZ_TARGET(demoscript, FuzzDemoScript::Read, FuzzDemoScript::Seeds)
