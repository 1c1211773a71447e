#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include "ErrorMessages.h"
#include "UI/ErrorTexts.h"
#include "USB/Device/DeviceError.h"
#include "WizardFixture.h"

namespace palmora::test {
namespace {

// The wizard's tables read the languages of a launched wizard.
class ErrorWordsTest : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        launch();
    }
};

// Both front ends word an open error by its reason, never by the system's message: every reason
// has a sentence of its own in the command line's table and in the wizard's, in both languages.
TEST_F(ErrorWordsTest, EveryOpenReasonHasWordsInBothFrontEndsAndBothLanguages) {
    auto languages = delegate->environment()->languages;
    for (const auto reason : DeviceError::kOpenReasons) {
        SCOPED_TRACE(static_cast<int>(reason));
        const auto error = DeviceError::openError(reason, "a text of the system");
        const auto cli = cli::errorMessage(error, {"backup", "unit.k4t9", "/dev/ttyUSB0", "/resources", ""});
        EXPECT_FALSE(cli.cause.empty());
        EXPECT_FALSE(cli.advice.empty());
        EXPECT_EQ(cli.text().find("a text of the system"), std::string::npos) << cli.text();

        languages->setLanguage(*languages->languageForCode("en"));
        const auto english = ErrorTexts::forError(error);
        languages->setLanguage(*languages->languageForCode("de"));
        const auto german = ErrorTexts::forError(error);
        for (const auto* words : {&english, &german}) {
            EXPECT_FALSE(words->cause.isEmpty());
            EXPECT_FALSE(words->advice.isEmpty());
            EXPECT_FALSE(words->joined().contains("ZODIDU_")) << words->joined().toStdString();
            EXPECT_FALSE(words->joined().contains("a text of the system"));
        }
        EXPECT_NE(german.cause, english.cause) << "the German table lacks " << english.cause.toStdString();
        EXPECT_NE(german.advice, english.advice) << "the German table lacks " << english.advice.toStdString();
    }
}

// The boot loader refused by either path reads the same, however its message is spelt.
TEST_F(ErrorWordsTest, ABootLoaderThatDidNotStartReadsTheSameWhateverItsMessage) {
    const auto backup =
        DeviceError::openError(DeviceError::OpenReason::BootLoaderNotStarted, "Bootloader can not be started");
    const auto update =
        DeviceError::openError(DeviceError::OpenReason::BootLoaderNotStarted, "Can not start bootloader");
    const cli::ErrorContext context{"update", "unit.k4t9", "/dev/ttyUSB0", "/resources", ""};
    EXPECT_EQ(cli::errorMessage(backup, context).text(), cli::errorMessage(update, context).text());
    EXPECT_EQ(ErrorTexts::forError(backup).joined(), ErrorTexts::forError(update).joined());
    EXPECT_NE(backup->describe(), update->describe()) << "the technical text keeps the system's own message";
}

}  // namespace
}  // namespace palmora::test
