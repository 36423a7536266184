"""check_guide.py on small guides that drifted from their samples or from the SDK's log lines."""
import pathlib
import tempfile
import textwrap
import unittest

import check_guide

SAMPLE = """\
int main() {
    // sample: call
    Brisko::AdsManager::ShowInterstitial();
    // end sample: call
}
"""
SOURCE = """\
void Quote(char c) { if (c == '"') Log("Quote seen at ", c); }
void F() {
    HalcyraLogger::Warn("Using backup app settings for " + PlatformName(platform) + ".");
    HalcyraLogger::Info("You are trying to show interstitial ad too frequently.\\nPlease wait " +
                        DecimalText(next - now) + " seconds");
    Log("AD UNIT "
        "ID: ", id);
    Held(std::to_string(n) + " shown today", "interstitialMaxPerDay");
    return "held back: " + reason + " (" + field + ")";
}
"""

# A reason the SDK's lines give from the Android bridge, and a line of the game's own (not the SDK's).
BRIDGE_SOURCE = 'return file + ": the preferences file cannot be read";\n'
GAME_SOURCE = 'Log("Consent answer not stored: " + error);\n'

MARKED = "<!-- sample: samples/A.cpp#call -->\n```cpp\n{}\n```\n"

CASES = [
    # (what, page, the fault's text or None when the page is right)
    ("the region as it is", MARKED.format("Brisko::AdsManager::ShowInterstitial();"), None),
    ("a block that drifted", MARKED.format("Brisko::AdsManager::ShowRewarded();"), "differs from samples/A.cpp#call"),
    ("a region that is gone", MARKED.replace("#call", "#gone").format("x();"), "no single region 'gone'"),
    ("a file that is gone", MARKED.replace("A.cpp", "B.cpp").format("x();"), "no file"),
    ("code without a marker", "```cpp\nx();\n```\n", "no sample's region"),
    ("text needs no marker", "```text\nanything\n```\n", None),
    ("a log line with placeholders", "```log\n[HALCYRA][WARN] Using backup app settings for <platform>.\n```\n", None),
    ("a log line over two lines",
     "```log\n[HALCYRA][INFO] You are trying to show interstitial ad too frequently.\nPlease wait <s> seconds\n```\n",
     None),
    ("a log line from joined literals", "```log\n[HALCYRA][INFO] AD UNIT ID: <id>\n```\n", None),
    ("a log line the code puts together", "```log\n[HALCYRA][INFO] held back: <n> shown today (interstitialMaxPerDay)\n```\n",
     None),
    ("a line put together wrongly", "```log\n[HALCYRA][INFO] held back: <n> shown yesterday (interstitialMaxPerDay)\n```\n",
     "writes no such line"),
    ("a line after a character literal", "```log\n[HALCYRA][INFO] Quote seen at <n>\n```\n", None),
    ("reasons, one a line", "```log-reason\nAD UNIT ID: <id>\nseconds\n```\n", None),
    ("a reason the SDK does not give", "```log-reason\nseconds\nminutes\n```\n", "writes no such line: 'minutes'"),
    ("a reason from the Android bridge", "```log-reason\n<file>: the preferences file cannot be read\n```\n", None),
    ("a line only the game writes", "```log-reason\nConsent answer not stored: <why>\n```\n", "writes no such line"),
    ("a log line the SDK does not write", "```log\n[HALCYRA][WARN] Using the backup settings for <platform>.\n```\n",
     "writes no such line"),
]


class CheckGuideTest(unittest.TestCase):
    def test_pages(self):
        for what, page, fault in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as temp:
                root = pathlib.Path(temp)
                guide = root / "docs" / "sdk"
                (guide / "samples").mkdir(parents=True)
                (guide / "samples" / "A.cpp").write_text(SAMPLE)
                (root / "sdk").mkdir()
                (root / "sdk" / "Source.cpp").write_text(SOURCE)
                (root / "platform" / "http").mkdir(parents=True)
                (root / "platform" / "android").mkdir(parents=True)
                (root / "platform" / "android" / "Bridge.cpp").write_text(BRIDGE_SOURCE)
                (root / "game").mkdir()
                (root / "game" / "Prompt.cpp").write_text(GAME_SOURCE)
                (guide / "page.md").write_text(textwrap.dedent(page))
                faults = check_guide.Check(guide, root)
                if fault is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertIn(fault, faults[0])


if __name__ == "__main__":
    unittest.main()
