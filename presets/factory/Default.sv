<?xml version="1.0" encoding="UTF-8"?>

<Tarrowind product="Morvane v2" version="2.1.0">
  <Parameters>
    <PARAM id="Feedback" value="75.0"/>
    <PARAM id="Frequency" value="0.5"/>
    <PARAM id="Level" value="49.99999618530273"/>
    <PARAM id="Mix" value="100.0"/>
    <PARAM id="Range" value="3.0"/>
    <PARAM id="RateDenominator" value="4.0"/>
    <PARAM id="RateNumerator" value="23.0"/>
    <PARAM id="Stereo" value="0.0"/>
    <PARAM id="Sync" value="0.0"/>
  </Parameters>
</Tarrowind>
