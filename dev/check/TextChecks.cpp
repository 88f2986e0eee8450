// Checks of the text files: English exists for every file, a translation holds exactly the English keys
// with the same placeholder, and the first screens' files exist in every offered language.

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "framework/localization/TextFilesCheck.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

void CheckTexts(CheckContext& context) {
    const TextFilesCheck::Result result = TextFilesCheck::Run(context.assets);
    context.files += result.files;
    for (const Problem& problem : result.problems) {
        Diagnostics::Report(problem.kind, problem.where, problem.message);
    }
}

const CheckRegistrar kTexts("texts", CheckTexts);

}  // namespace
}  // namespace lb::dev
