#pragma once
// The rules the story content must keep for the rooms, tasks and plots to be playable: which task types each line
// runs, the skins every slot needs, the fixed tasks the tutorials and scenes rely on, and the plot layout.
#include <string>
#include <vector>

namespace lb {

class StoryConfig;

// One text per broken rule, naming the room; empty when the content is sound.
std::vector<std::string> CheckStoryContent(StoryConfig& config);

}  // namespace lb
