#pragma once

#include <string>

#include "platform/data/TestAssets.h"

namespace KilnCore::testing {

// An assets folder with a start scene holding the framework (scene loader, page controller with an
// animated loading page that takes 0.3 s each way, optionally the session) and plain scenes to load:
// build list Start, Level, Game, MainMenu.
inline void WriteFrameworkScenes(const platform::testing::TestAssets& assets, const bool withSession,
                                 const bool debug = true) {
    const std::string flag = debug ? "true" : "false";
    assets.Write("build.json", R"({"scenes": ["Start", "Level", "Game", "MainMenu"]})");
    const std::string session = withSession ? R"({"component": "SessionController"},)" : "";
    assets.Write("scenes/Start.json", R"({"objects": [{"name": "Framework", "components": [)" + session +
                                          R"({"component": "SceneController", "debug": )" + flag + R"(},
      {"component": "PageController", "debug": )" + flag + R"(, "pages": ["Framework/Loading"]}],
     "children": [{"name": "Loading", "active": false, "components": [
       {"component": "Animator", "controller": {
          "parameters": [{"name": "on", "type": "bool"}],
          "states": [{"name": "Off", "length": 0.3}, {"name": "On", "length": 0.3}], "default": "Off",
          "transitions": [{"from": "Off", "to": "On", "conditions": [{"parameter": "on", "is": true}]},
                          {"from": "On", "to": "Off", "conditions": [{"parameter": "on", "is": false}]}]}},
       {"component": "Page", "type": "Loading", "useAnimation": true}]}]}]})");
    for (const char* name : {"Level", "Game", "MainMenu"})
        assets.Write(std::string("scenes/") + name + ".json",
                     std::string(R"({"objects": [{"name": "Thing in )") + name + R"("}]})");
}

}  // namespace KilnCore::testing
