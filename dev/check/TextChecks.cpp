// Checks of the text files: every file exists in English and in every offered language, and a translation
// holds exactly the English keys with the same placeholders and highlight marks, and no empty text.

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
